// y = ax² + bx + c
FormulaPicture {
    objectName: "formula-poly2"
    image: "poly2.svg"
}
